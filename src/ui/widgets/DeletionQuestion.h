#pragma once

class QWidget;

// The question a list asks before it deletes the focused record ("MsgBrisanje").
namespace DeletionQuestion {

// True when the operator answers yes.
bool confirmed(QWidget *parent);

} // namespace DeletionQuestion
