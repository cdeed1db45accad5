#include "content/Room0Controller.h"

#include "core/Registration.h"

MW_REGISTER_VIEW(game::Room0Controller);
