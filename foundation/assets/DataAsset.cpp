/*
 * Turns a type's runtime information into its name through the engine.
 */
#include "foundation/assets/DataAsset.h"

#include "engine/core/TypeName.h"

std::string TypeFullName(const std::type_info& type) { return engine::TypeName(type); }
