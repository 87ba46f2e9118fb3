#pragma once

#include "engine/core/ComponentRegistry.h"

// Registers the dressing room's play root and panel for templates.
void RegisterDressupComponents(engine::ComponentRegistry& registry);
