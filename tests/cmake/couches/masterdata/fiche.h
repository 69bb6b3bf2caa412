#pragma once
#include "fenetres/fenetre.h"
