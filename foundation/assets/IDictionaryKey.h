#pragma once
// An item that knows the key it is filed under in a lookup table.
template <class K>
class IDictionaryKey {
public:
    virtual ~IDictionaryKey() = default;
    virtual K DictionaryKey() const = 0;
};
