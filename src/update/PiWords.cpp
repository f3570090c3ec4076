/*
 * Computes pi's fraction with Machin's formula in fixed-point arithmetic on vectors of 32-bit
 * words. Two arctangent series are summed by repeated division by small numbers, scaled by
 * doubling and subtracted. The most significant word comes first, so division walks forwards while
 * carries and borrows walk backwards.
 */
#include "update/PiWords.h"

#include <cstddef>

namespace {

// A fixed-point number: word 0 the integer part, then the fraction, most significant word first.
using Fixed = std::vector<uint32_t>;

void divide(Fixed &number, uint32_t divisor)
{
    uint64_t remainder = 0;
    for (uint32_t &word : number) {
        // The remainder is smaller than the divisor, so the quotient fits into one word.
        const uint64_t value = (remainder << 32) | word;
        word = uint32_t(value / divisor);
        remainder = value % divisor;
    }
}

void add(Fixed &sum, const Fixed &term)
{
    uint64_t carry = 0;
    for (std::size_t i = sum.size(); i-- > 0;) {
        const uint64_t value = uint64_t(sum[i]) + term[i] + carry;
        sum[i] = uint32_t(value);
        carry = value >> 32;
    }
}

void subtract(Fixed &difference, const Fixed &term)
{
    int64_t borrow = 0;
    for (std::size_t i = difference.size(); i-- > 0;) {
        int64_t value = int64_t(difference[i]) - term[i] - borrow;
        borrow = value < 0 ? 1 : 0;
        // A negative value gets 2^32 back: 0 - 1 leaves 0xFFFFFFFF here and a borrow of 1 for the
        // next higher word.
        difference[i] = uint32_t(value + (borrow << 32));
    }
}

bool isZero(const Fixed &number)
{
    for (uint32_t word : number)
        if (word != 0)
            return false;
    return true;
}

// arctan(1/m) = 1/m - 1/(3 m^3) + 1/(5 m^5) - ...
Fixed arctanOfInverse(uint32_t m, std::size_t words)
{
    Fixed sum(words, 0), power(words, 0);
    power[0] = 1;
    divide(power, m);
    for (uint32_t k = 0; !isZero(power); ++k) {
        Fixed term = power;
        divide(term, 2 * k + 1);
        if (k % 2 == 0)
            add(sum, term);
        else
            subtract(sum, term);
        divide(power, m * m);
    }
    return sum;
}

} // namespace

std::vector<uint32_t> PiFractionWords(int count)
{
    // Machin: pi = 16 arctan(1/5) - 4 arctan(1/239); guard words absorb the rounding of the series.
    const std::size_t words = std::size_t(count) + 1 + 4;
    Fixed pi = arctanOfInverse(5, words);
    Fixed small = arctanOfInverse(239, words);
    // Two doublings make the factor 4, the four below make 16.
    for (int i = 0; i < 2; ++i)
        add(small, Fixed(small));
    for (int i = 0; i < 4; ++i)
        add(pi, Fixed(pi));
    subtract(pi, small);
    return std::vector<uint32_t>(pi.begin() + 1, pi.begin() + 1 + count);
}
