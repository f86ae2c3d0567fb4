// The audio classes own OpenAL objects and sample memory that their destructors
// give back: a copy would give them back twice.

#include <type_traits>

#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_SoundSimple.h"
#include "audio/OpenAL_SoundStream.h"
#include "audio/OpenAL_Source.h"

namespace {
template <typename T>
constexpr bool kCopyable = std::is_copy_constructible_v<T> || std::is_copy_assignable_v<T>;

static_assert(!kCopyable<OpenAL_Buffer>);
static_assert(!kCopyable<OpenAL_Source>);
static_assert(!kCopyable<OpenAL_Sound>);
static_assert(!kCopyable<OpenAL_SoundSimple>);
static_assert(!kCopyable<OpenAL_SoundStream>);
}  // namespace
