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

    // What both allow.
    EditorRights within(const EditorRights &limit) const
    {
        return {canEdit && limit.canEdit, canInsert && limit.canInsert, canDelete && limit.canDelete,
                canMove && limit.canMove};
    }
};

// A screen's own rights bounded by what the login may do with its table: the screen offers what both allow.
class BoundedRights
{
public:
    void setScreen(const EditorRights &rights) { m_screen = rights; m_both = m_screen.within(m_login); }
    void setLogin(const EditorRights &rights) { m_login = rights; m_both = m_screen.within(m_login); }
    const EditorRights &both() const { return m_both; }

private:
    EditorRights m_screen;
    EditorRights m_login;
    EditorRights m_both;
};
