#pragma once

// The keys the screens' logic is told about, as the character codes a form's key-press
// event carries.
inline constexpr char kEnterKey = 13;
inline constexpr char kBackspaceKey = 8;
