#pragma once
// Splits the text of one configuration table into its grid. The format is deliberately plain:
// no quoting and no escaping, so a comma always separates two cells.
#include <string_view>

#include "foundation/config/TwoDimGrid.h"

class CSVReader {
public:
    // Every line feed ends a row (so a text ending with one has a last row holding one empty
    // cell); each line loses the carriage returns at its two ends and is cut at every comma.
    static TwoDimGrid SplitCsvGrid(std::string_view text);
};
