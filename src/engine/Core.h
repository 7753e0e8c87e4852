#pragma once

// What nearly every file needs of the engine. It is precompiled, so including it costs nothing.

#include "engine/data/Content.h"
#include "engine/math/Random.h"
#include "engine/scene/Factory.h"
#include "engine/scene/Stage.h"
#include "engine/task/Log.h"
#include "engine/task/Loop.h"
