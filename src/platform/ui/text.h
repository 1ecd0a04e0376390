/*
 * Holds what a label shows: a string, a size and one of nine alignments. The setters only store
 * their argument; no measuring or drawing happens here.
 */
#pragma once
// A text label.
#include <string>

#include "platform/ui/graphic.h"

namespace fd {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

class Text : public Graphic {
  public:
    static void describe(Describe<Text>& d);

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    // Stored as given, with no lower limit applied.
    void setFontSize(float size) { fontSize_ = size; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }

  private:
    std::string text_;
    float fontSize_ = 24.0f;  // reference pixels
    TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace fd
