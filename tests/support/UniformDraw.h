#pragma once
// A whole number drawn evenly from low to high (both included), for the seeded generators.

#include <random>

inline int Uniform(std::mt19937& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}
