#pragma once
// Which titan a temple of the player's village houses. A temple leaving the village (into the
// building store, which keeps only type and level) leaves its titan in the roster; the next
// temple without one takes the lowest titan no other temple holds, and only when every stored
// titan is held is a new FireTitan added.
class Temple;
class TitanStorage;
class Village;

class TempleTitans {
public:
    struct Assigned {
        int index = -1;
        bool created = false;  // a new titan joined the roster
    };

    // A temple that has an index keeps it, even one naming no stored titan (the roster may
    // have been set aside). Setting the index writes the village file.
    static Assigned AssignTitan(Temple& temple, const Village& village, TitanStorage& storage);
};
