#pragma once
// CLI11, without the static initialiser of the standard streams (see core/standard_streams.h).
// clang-format off
#include "core/standard_streams.h"
#include <CLI/CLI.hpp>
// clang-format on
