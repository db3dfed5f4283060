/*
 * Logs outside the header, so the templates need no log include; field lists are built once, so
 * errors don't repeat.
 */
#include "foundation/save/BsonContractResolver.h"

#include "engine/core/Log.h"

namespace Utility {

void BsonContractResolver::LogEngineReference(std::string_view record, std::string_view field) {
    engine::Debug::LogError(
        "[BsonContractResolver] {0}.{1}: references to engine objects are not supported, the field is ignored",
        record, field);
}

}  // namespace Utility
