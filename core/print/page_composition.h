#pragma once
// A composed page: positioned texts and rules in hundredths of an inch from the top left
// corner of the paper, y growing downwards, with the font role of each text. Any painter
// draws it; the tests read it without one.
#include <string>
#include <string_view>
#include <vector>

namespace zid::print {

// The fonts of a page. Heights in the page's units (0.01 inch).
enum class FontRole {
    Title,    // italic Arial 25
    Stamp,    // Arial 12 pt: date, page number, the model block
    Message,  // Courier New 19: the embedded message in the header
    Caption,  // bold Arial 14: area and page captions
    Body,     // Arial 14: labels and values
    Fixed     // Courier New 14: grid cells
};
int fontHeight(FontRole role);
bool fixedPitch(FontRole role);
// Room a text needs in a role, on the generous side: a fixed-pitch character is 0.6 em, a
// proportional one is taken as the wider of the common capitals and lower case.
int estimatedWidth(FontRole role, std::string_view text);

enum class Align { Left, Centre, Right };

struct TextRun {
    int x = 0;  // left edge, centre or right edge by `align`
    int y = 0;  // top of the line
    std::string text;
    FontRole font = FontRole::Body;
    Align align = Align::Left;
    int width = 0;  // room the text has before it is cut short with "..."; 0 = to the margin
};

struct Rule {
    int x1, x2, y;
};

struct PageComposition {
    std::vector<TextRun> texts;
    std::vector<Rule> rules;
};

// The paper in page units; landscape when wider than high. US Letter by default.
struct PageGeometry {
    int width = 850;
    int height = 1100;
    bool landscape() const { return width > height; }
    // The drawing rectangle of the header.
    int left() const { return 20; }
    int top() const { return 40; }
    int right() const { return width - 83; }
    int bottom() const { return height - 11; }
};

// Shown where a row has nothing to show.
inline constexpr char kNoContent[] = "--------------";

}  // namespace zid::print
