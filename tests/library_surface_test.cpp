// What the shared library shows to its users: the exported names, the
// entry points reached through dlopen, and no shader text in plain form.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "IPhoto.h"
#include "filter/ShaderStore.h"

namespace {

const char kLibraryPath[] = OLPO_TEST_LIBRARY_PATH;

std::vector<char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names of the symbols that the library defines and exports (the dynamic
// symbol table without the undefined entries and without hidden or local
// ones).
std::set<std::string> ExportedSymbols(const std::vector<char>& file) {
    std::set<std::string> names;
    if (file.size() < sizeof(Elf64_Ehdr) || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0 ||
        file[EI_CLASS] != ELFCLASS64) {
        ADD_FAILURE() << "not a 64-bit ELF file";
        return names;
    }
    Elf64_Ehdr header;
    std::memcpy(&header, file.data(), sizeof(header));
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (size_t i = 0; i < sections.size(); ++i) {
        std::memcpy(&sections[i], file.data() + header.e_shoff + i * header.e_shentsize, sizeof(Elf64_Shdr));
    }
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_type != SHT_DYNSYM) continue;
        const Elf64_Shdr& strings = sections.at(section.sh_link);
        const size_t count = section.sh_size / sizeof(Elf64_Sym);
        for (size_t i = 0; i < count; ++i) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, file.data() + section.sh_offset + i * sizeof(Elf64_Sym), sizeof(symbol));
            const int binding = ELF64_ST_BIND(symbol.st_info);
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name == 0) continue;
            if (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE) continue;
            if (ELF64_ST_VISIBILITY(symbol.st_other) != STV_DEFAULT &&
                ELF64_ST_VISIBILITY(symbol.st_other) != STV_PROTECTED)
                continue;
            names.insert(file.data() + strings.sh_offset + symbol.st_name);
        }
    }
    return names;
}

TEST(LibrarySurfaceTest, ExportsOnlyTheEntryPointsAndTheTwoStatics) {
    const std::vector<char> file = ReadFile(kLibraryPath);
    ASSERT_FALSE(file.empty()) << kLibraryPath;
    const std::set<std::string> expected = {"CreateInstance", "DestroyInstance", "_ZN8AlgPhoto11m_pInstanceE",
                                            "_ZN8AlgPhoto16m_nInstanceCountE"};
    EXPECT_EQ(expected, ExportedSymbols(file));
}

TEST(LibrarySurfaceTest, EntryPointsWorkThroughDlopen) {
    void* library = dlopen(kLibraryPath, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, library) << dlerror();

    using CreateFn = int (*)(IPhoto**);
    using DestroyFn = int (*)(IPhoto*);
    auto create = reinterpret_cast<CreateFn>(dlsym(library, "CreateInstance"));
    auto destroy = reinterpret_cast<DestroyFn>(dlsym(library, "DestroyInstance"));
    auto instance = static_cast<IPhoto**>(dlsym(library, "_ZN8AlgPhoto11m_pInstanceE"));
    auto count = static_cast<int32_t*>(dlsym(library, "_ZN8AlgPhoto16m_nInstanceCountE"));
    ASSERT_NE(nullptr, create);
    ASSERT_NE(nullptr, destroy);
    ASSERT_NE(nullptr, instance);
    ASSERT_NE(nullptr, count);

    // Internal names stay inside.
    for (const char* name : {"readPNG", "_Z7readPNGPKcP11ImageBuffer", "_Z12CreateFilteriP8GLESBase",
                             "BuildToneCurve", "_Z14BuildToneCurveiPKhPh", "_Z16CreateNoneFilterP8GLESBase",
                             "_Z22UnscrambleShaderSourcePKviPvi", "_Z8PackRGBAPhiiiPKhS1_S1_"}) {
        EXPECT_EQ(nullptr, dlsym(library, name)) << name;
    }

    EXPECT_EQ(0, *count);
    EXPECT_EQ(nullptr, *instance);
    IPhoto* photo = nullptr;
    ASSERT_EQ(0, create(&photo));
    ASSERT_NE(nullptr, photo);
    EXPECT_EQ(1, *count);
    EXPECT_EQ(photo, *instance);
    IPhoto* other = nullptr;
    EXPECT_EQ(0, create(&other));
    EXPECT_EQ(nullptr, other);
    EXPECT_EQ(0, photo->Free());
    EXPECT_EQ(0, destroy(photo));
    EXPECT_EQ(0, *count);
    EXPECT_EQ(nullptr, *instance);
    dlclose(library);
}

TEST(LibrarySurfaceTest, NoShaderTextInPlainForm) {
    const std::vector<char> file = ReadFile(kLibraryPath);
    ASSERT_FALSE(file.empty());
    // The texts do hold these words once unscrambled...
    const std::string conversion = UnscrambleShader(Shader01);
    ASSERT_NE(std::string::npos, conversion.find("gl_FragColor"));
    ASSERT_NE(std::string::npos, conversion.find("texture2D"));
    // ...but the library's bytes do not.
    for (const std::string word : {"gl_FragColor", "texture2D"}) {
        EXPECT_EQ(file.end(), std::search(file.begin(), file.end(), word.begin(), word.end())) << word;
    }
    // Nor does any whole program text.
    for (int id = Shader01; id <= Shader49; ++id) {
        const std::string text = UnscrambleShader(id);
        if (text.size() < 16) continue;
        EXPECT_EQ(file.end(), std::search(file.begin(), file.end(), text.begin(), text.end())) << "program " << id;
    }
    // Nor any text of a class's own programs, whole or line by line (the
    // lines the built-in vertex shader shares aside).
    ASSERT_GE(OwnShaderCount(), 1);
    for (int id = 1; id <= OwnShaderCount(); ++id) {
        const std::string text = UnscrambleOwnShader(id);
        ASSERT_GE(text.size(), 16u) << OwnShaderName(id);
        EXPECT_EQ(file.end(), std::search(file.begin(), file.end(), text.begin(), text.end())) << OwnShaderName(id);
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.size() < 20 || line.compare(0, 8, "varying ") == 0) continue;
            EXPECT_EQ(file.end(), std::search(file.begin(), file.end(), line.begin(), line.end()))
                << OwnShaderName(id) << ": " << line;
        }
    }
}

}  // namespace
