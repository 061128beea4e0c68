// The stored fragment programs and their unscrambler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "filter/NoneFilter.h"
#include "filter/ShaderScramble.h"
#include "filter/ShaderStore.h"
#include "TestSupport.h"

namespace {

// Scrambles plain bytes with the scheme of the build tool.
std::vector<uint8_t> Scramble(const std::vector<uint8_t>& plain) {
    uint8_t key[shader_scramble::kBlockSize];
    shader_scramble::BuildKey(key);
    std::vector<uint8_t> stored(plain.size());
    // A byte's scrambling depends on its block and its place in it. With blocks of 64, byte 129 is
    // block 2, position 1. A short last block uses the same rule.
    for (size_t i = 0; i < plain.size(); ++i) {
        const int block = static_cast<int>(i / shader_scramble::kBlockSize);
        const int position = static_cast<int>(i % shader_scramble::kBlockSize);
        stored[i] = shader_scramble::ScrambleByte(key, block, position, plain[i]);
    }
    return stored;
}

std::vector<uint8_t> SampleText(size_t length) {
    std::vector<uint8_t> text(length);
    // The literal has 21 characters, and each repeat is shifted by one: byte 0 is 'u', byte 21 is
    // 'v'. Blocks therefore differ, and a block handled at the wrong index shows up.
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<uint8_t>("uniform sampler2D x;\n"[i % 21] + i / 21);
    return text;
}

TEST(UnscrambleShaderSourceTest, RoundTripsWholeBlocksAndTails) {
    // 64 and 128: no tail; 1 and 63: all tail; the others both.
    for (size_t length : {1u, 63u, 64u, 65u, 128u, 130u, 617u}) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::vector<uint8_t> plain = SampleText(length);
        const std::vector<uint8_t> stored = Scramble(plain);
        // Without this check, a scheme that changed nothing would pass the round trip too.
        ASSERT_NE(plain, stored);
        // The 8 spare bytes catch a write past the stored length, although the call is told that
        // they are available.
        std::vector<uint8_t> out(length + 8, 0xEE);
        EXPECT_EQ(0, UnscrambleShaderSource(stored.data(), static_cast<int>(length), out.data(),
                                            static_cast<int>(out.size())));
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), out.begin()));
        // Exactly the stored length is written.
        EXPECT_TRUE(std::all_of(out.begin() + length, out.end(), [](uint8_t b) { return b == 0xEE; }));
    }
}

TEST(UnscrambleShaderSourceTest, ShortDestinationIsLeftUntouched) {
    const std::vector<uint8_t> stored = Scramble(SampleText(100));
    std::vector<uint8_t> out(100, 0xEE);
    // One byte too few is refused before anything is written, so a caller never gets part of a
    // text.
    EXPECT_EQ(-1, UnscrambleShaderSource(stored.data(), 100, out.data(), 99));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xEE; }));
    EXPECT_EQ(-1, UnscrambleShaderSource(stored.data(), 100, out.data(), 0));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xEE; }));
    // An equal length is enough.
    EXPECT_EQ(0, UnscrambleShaderSource(stored.data(), 100, out.data(), 100));
}

TEST(ShaderStoreTest, FortyNineProgramsOf57296Bytes) {
    int total = 0;
    // Starts above any real length, so the first program replaces it.
    int smallest = 1 << 30, largest = 0;
    for (int id = Shader01; id <= Shader49; ++id) {
        const int length = StoredShaderLength(id);
        total += length;
        smallest = std::min(smallest, length);
        largest = std::max(largest, length);
        ASSERT_NE(nullptr, StoredShaderData(id));
    }
    EXPECT_EQ(57296, total);
    EXPECT_EQ(279, smallest);
    EXPECT_EQ(5185, largest);
    EXPECT_EQ(617, StoredShaderLength(Shader01));
    EXPECT_EQ(1204, StoredShaderLength(Shader49));
    // Ids run from 1 to 49. The neighbours 0 and 50 must give length 0 or a null pointer, not a
    // read outside the table.
    EXPECT_EQ(0, StoredShaderLength(0));
    EXPECT_EQ(0, StoredShaderLength(50));
    EXPECT_EQ(nullptr, StoredShaderData(0));
    EXPECT_EQ(nullptr, UnscrambleShader(50));
}

TEST(ShaderStoreTest, EveryProgramUnscramblesToATextThatFits) {
    for (int id = Shader01; id <= Shader49; ++id) {
        SCOPED_TRACE("program " + std::to_string(id));
        const int length = StoredShaderLength(id);
        const char* text = UnscrambleShader(id);
        // The returned text is the program's own buffer and not a copy, so the caller must not
        // free it.
        ASSERT_EQ(ShaderBuffer(id), text);
        // The buffers lie back to back in storage order.
        if (id < Shader49) {
            // Since the next program starts right here, writing even one byte more than the stored
            // length would damage its text.
            EXPECT_EQ(text + length, ShaderBuffer(id + 1));
        }
        // The search is limited to the stored length because a text without its NUL would run on
        // into the next buffer.
        const void* end = std::memchr(text, '\0', static_cast<size_t>(length));
        ASSERT_NE(nullptr, end) << "no terminating NUL inside the stored length";
        const size_t textLength = static_cast<size_t>(static_cast<const char*>(end) - text);
        // An empty text has nothing to compare: memcmp over zero bytes gives 0 and would fail the
        // check below.
        if (textLength > 0) {
            // Not held in plain form.
            EXPECT_NE(0, std::memcmp(StoredShaderData(id), text, textLength));
            EXPECT_NE(nullptr, std::strstr(text, "TexCoord"));
            EXPECT_NE(nullptr, std::strstr(text, "gl_FragColor"));
        }
    }
}

TEST(ShaderStoreTest, ConversionTextIsWritten) {
    const char* text = UnscrambleShader(Shader01);
    ASSERT_NE(nullptr, text);
    // The loop over all programs accepts an empty text, so the conversion program is checked for
    // content here.
    EXPECT_GT(std::strlen(text), 0u);
}

TEST(ShaderStoreTest, ASecondFilterLeavesTheFirstFiltersTextAlone) {
    RecordingRenderer renderer;
    NoneFilter first(&renderer);
    // Copies the characters, because the pointer leads into a shared buffer and would show any
    // later change on both sides of the comparison.
    const std::string before(first.m_pFragSrc);
    ASSERT_FALSE(before.empty());
    {
        NoneFilter second(&renderer);
        EXPECT_EQ(first.m_pFragSrc, second.m_pFragSrc);  // one shared buffer
    }
    EXPECT_EQ(before, std::string(first.m_pFragSrc));
    EXPECT_EQ(ShaderBuffer(Shader01), first.m_pFragSrc);
}

}  // namespace
