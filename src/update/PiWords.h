#pragma once

#include <cstdint>
#include <vector>

// The first `count` 32-bit words of pi's hexadecimal fraction (0x243F6A88, 0x85A308D3, ...): the
// starting tables of the logon cipher, computed rather than typed in.
std::vector<uint32_t> PiFractionWords(int count);
