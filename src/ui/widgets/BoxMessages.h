#pragma once

#include "core/context/UserMessages.h"

// The operator seam as real message boxes, over the given window or else the active one.
class BoxMessages : public UserMessages
{
public:
    Button ask(Kind kind, const QString &text, Buttons buttons, QObject *parent = nullptr) override;
    std::optional<QString> askText(const QString &title, const QString &prompt, bool masked,
                                   const QString &initial, QObject *parent = nullptr) override;
};
