#pragma once
// A table of rising whole-number thresholds with a value each ("Acceleration" prices,
// "ElementalBonus" bonuses). A row with an empty threshold or value cell is skipped, with one
// error per load of the tables, so a blank line can neither price nor zero anything.
#include <string_view>
#include <vector>

struct ThresholdRow {
    int threshold = 0;
    float value = 0;
};

class ThresholdTable {
public:
    // The usable rows in table order, kept until the tables are loaded again. A missing table
    // throws std::out_of_range.
    static const std::vector<ThresholdRow>& Rows(std::string_view table, int thresholdColumn, int valueColumn);
};
