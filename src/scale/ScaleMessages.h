#pragma once

#include <QString>

// Wording of the scale link's messages by their translation key, for where no translation is loaded.
namespace ScaleMessages {

inline constexpr char TipVage[] = "msgTipVage";
inline constexpr char NiVage[] = "MsgNiVage";
inline constexpr char Separator[] = "msgSeparator";
inline constexpr char Neznano[] = "msgNeznano";

QString text(const char *key);

} // namespace ScaleMessages
