#include "convert/record_format.h"
