/*
 * Registers the plain detail view, which adds no taps of its own.
 */
#include "content/DetailController.h"

#include "core/Registration.h"

MW_REGISTER_VIEW(game::DetailController);
