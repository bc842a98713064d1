// xoshiro256** seeded through splitmix64: fast, small state, same sequence on every build.
#include "engine/core/random.h"

namespace engine {
namespace {

std::uint64_t g_seed = 0x5eed;
std::uint64_t g_s[4];
bool g_ready = false;

// Advances x through the reference, so the four calls in seed give four successive words of one
// sequence.
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Lets a draw made before any seed call start from the default seed.
void ensure() {
  if (!g_ready) Random::seed(g_seed);
}

}  // namespace

void Random::seed(std::uint64_t s) {
  g_seed = s;
  std::uint64_t x = s;
  for (auto& v : g_s) v = splitmix(x);
  g_ready = true;
}

std::uint64_t Random::current_seed() { return g_seed; }

std::uint64_t Random::next_u64() {
  ensure();
  const std::uint64_t result = rotl(g_s[1] * 5, 7) * 9;
  // Taken before g_s[1] changes below; the xor steps build on each other's results, so their order
  // is part of the sequence.
  const std::uint64_t t = g_s[1] << 17;
  g_s[2] ^= g_s[0];
  g_s[3] ^= g_s[1];
  g_s[1] ^= g_s[2];
  g_s[0] ^= g_s[3];
  g_s[2] ^= t;
  g_s[3] = rotl(g_s[3], 45);
  return result;
}

int Random::range(int a, int b) {
  // Returns without a draw, so the sequence does not advance.
  if (b <= a) return a;
  // Widened first, since b - a can overflow an int. With a span of 10 the limit is UINT64_MAX - 5,
  // a multiple of 10, so each remainder is equally likely.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection keeps the draw unbiased.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do {
    r = next_u64();
  } while (r >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::value() {
  // 24 random bits over [0, 2^24]: both ends reachable.
  const std::uint64_t r = next_u64() >> 40;
  return static_cast<float>(static_cast<double>(r) / static_cast<double>((1u << 24) - 1));
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

}  // namespace engine
