#pragma once

// What a list or record screen lets the user do. All on unless a module's rights level says otherwise.
struct EditorRights
{
    bool canEdit = true;
    bool canInsert = true;
    bool canDelete = true;
    bool canMove = true;

    // `GetRights` of the screen's `RightsName`: editing above 1, inserting above 2, deleting above 3.
    static EditorRights fromLevel(int level)
    {
        return {level > 1, level > 2, level > 3, true};
    }

    // What both allow: a screen's own rights within what the login may do with its table.
    EditorRights within(const EditorRights &limit) const
    {
        return {canEdit && limit.canEdit, canInsert && limit.canInsert, canDelete && limit.canDelete,
                canMove && limit.canMove};
    }
};
