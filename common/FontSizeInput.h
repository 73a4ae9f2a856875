// The font size question shared by the main window and the information windows: an input box
// "Изменение размера шрифта" / "Размер шрифта" preset with the current size. A text that is not
// an integer within the range shows "Введено неверное значение!" and asks again with the text as
// typed; Cancel gives nullopt.
#pragma once

#include <optional>

class QWidget;

namespace orvex {

// Sizes outside this range cannot be drawn sensibly (a zero or negative point size, windows
// larger than any screen).
inline constexpr int MinFontSize = 1, MaxFontSize = 200;

std::optional<int> AskFontSize(QWidget* Parent, int Current);

}  // namespace orvex
