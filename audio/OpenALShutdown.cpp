#include "core/Engine.h"

// No sound has opened an OpenAL device yet.
void closeOpenAL() {}
