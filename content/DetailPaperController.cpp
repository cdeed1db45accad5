/*
 * Registers the paper detail, whose picture swap is written inside the class.
 */
#include "content/DetailPaperController.h"

#include "core/Registration.h"

MW_REGISTER_VIEW(game::DetailPaperController);
