#include "foundation/save/BsonSerializer.h"

namespace Utility {

const BsonSerializerSettings& BsonSerializer::Settings() {
    static const BsonContractResolver resolver;
    static const BsonSerializerSettings settings{true, true, true, true, true, true, &resolver};
    return settings;
}

BsonJson BsonSerializer::Parse(std::string_view text) {
    try {
        return BsonJson::parse(text.begin(), text.end());
    } catch (const BsonJson::exception& e) {
        throw BsonFailure(std::string("The save text is not valid JSON: ") + e.what());
    }
}

}  // namespace Utility
