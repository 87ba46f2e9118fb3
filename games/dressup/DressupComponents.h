#pragma once

#include "engine/content/ComponentRegistry.h"

// Registers the dressing room's play root and panel for templates.
void RegisterDressupComponents(engine::ComponentRegistry& registry);
