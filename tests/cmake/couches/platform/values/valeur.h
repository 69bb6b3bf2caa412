#pragma once
#include "platform/ui/grille.h"
