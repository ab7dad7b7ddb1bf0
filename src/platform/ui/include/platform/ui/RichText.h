// A rich text label: a Text whose string carries markup.
//   <b>...</b>                          bold
//   <color=#rrggbb>...</color>          colour (alpha 1)
//   <color=#rrggbbaa>...</color>        colour with alpha
//   <size=N>...</size>                  font size N (a positive number)
// Tags nest. A tag that is not one of these, is badly written, or has no
// matching partner is shown as text, as written; nothing is dropped.
#pragma once

#include "platform/ui/Text.h"

#include <string_view>
#include <vector>

namespace platform {

class RichText : public Text {
    PLATFORM_COMPONENT(RichText)
public:
    RichText() = default;
    explicit RichText(std::string text) : Text(std::move(text)) {}
    RichText(const RichText& other) = default;

    // The styled pieces of marked-up text, starting from a base style.
    static std::vector<TextRun> parseMarkup(std::string_view markup, const TextRun& base);

protected:
    void parse(std::vector<TextRun>& out) const override;
};

} // namespace platform
