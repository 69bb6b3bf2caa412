#include "masterdata/fiche.h"
#include "extras/outil.h"
