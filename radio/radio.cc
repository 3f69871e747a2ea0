#include "radio/radio.h"
