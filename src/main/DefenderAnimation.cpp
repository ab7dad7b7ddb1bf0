// DefenderAnimation has no code of its own; this unit keeps the type pair whole.
#include "main/DefenderAnimation.h"
