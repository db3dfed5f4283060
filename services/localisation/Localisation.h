#pragma once
// Term → text lookup for the game's shown texts. The table is the resource
// "Localisation/Localisation" (CSV with the header "Term,English"), read at the first lookup.
// A term without a translation, or with an empty one, shows as the term itself.
#include <string>
#include <string_view>
#include <unordered_map>

namespace services {

class Localisation {
public:
    static constexpr const char* kTablePath = "Localisation/Localisation";

    static std::string GetTranslation(std::string_view term);
    static bool TryGetTranslation(std::string_view term, std::string& out);
    static bool HasTerm(std::string_view term);

    // Replaces the table with one read from CSV text; returns the number of terms. Rows without
    // a term are skipped; a repeated term keeps its first text and logs a warning.
    static int LoadFromText(std::string_view csv);
    // Reads the shipped table again (after Resources::SetRoot, say).
    static bool Reload();
    static void Clear();

private:
    static std::unordered_map<std::string, std::string>& Table();
    static void EnsureLoaded();
};

}  // namespace services
