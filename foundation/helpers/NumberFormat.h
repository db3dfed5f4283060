#pragma once
// The one number format of the game's texts, the same on every device: "N0" a whole number
// rounded half away from zero with grouped thousands ("1,500"), "N2" the same with two decimals,
// "P0" a whole percentage ("25%"), and floats in their shortest exact text with a point ("37.5").
#include <string>

class NumberFormat {
public:
    static constexpr char Comma = ',';
    static constexpr char Blank = ' ';

    static std::string N0(double value, char groupSeparator = Comma);
    static std::string N2(double value, char groupSeparator = Comma);
    // The fraction as a percentage: 0.25 gives "25%".
    static std::string P0(double fraction);
    // The shortest text that reads back as the same float.
    static std::string Shortest(float value);
};
