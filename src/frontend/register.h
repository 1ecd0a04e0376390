/*
 * Declares the frontend's registration entry point; a forward-declared registry suffices for a
 * reference.
 */
#pragma once
namespace fd {
class ComponentRegistry;
}

namespace fd::game {
void registerFrontendComponents(ComponentRegistry& registry);
}
