// What Windows reads from the built programs before it starts them: the graphical
// subsystem (no console window from Explorer), the icon in every size that Explorer, the
// Start menu and the task bar draw, the manifest's DPI awareness, code page and rights,
// and the version resource that the file's properties show.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// One row of the table that the tests run over. The name is used twice: as the suffix of each
// test's name, so it may hold only letters, digits and underscores, and with ".exe" added as the
// OriginalFilename expected in the version resource.
struct Program {
  const char* name;
  const wchar_t* path;
  const wchar_t* description;
};

const Program kPrograms[] = {
    {"vibrel", VIBREL_EXE, L"Vibrel – Oscillateur astable"},
    {"zelor", ZELOR_EXE, L"Zelor – Alimentation régulée ajustable"},
};

// A text of the resources as UTF-8, which GoogleTest prints readably.
std::string Utf8(const std::wstring& Text) {
  // The length is passed explicitly, so the size counts no terminating null and an empty text
  // gives an empty string.
  const int size = WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), static_cast<int>(Text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), static_cast<int>(Text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

class Resources : public testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    // Mapped as data, the program's code does not run and its imports are not loaded, yet its
    // resources can be looked up.
    module_ = LoadLibraryExW(GetParam().path, nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "cannot open the program";
  }
  void TearDown() override {
    // TearDown runs even when the assertion in SetUp has failed, hence the test for null.
    if (module_ != nullptr) FreeLibrary(module_);
  }

  // Returns a copy of the resource's bytes, which stays valid once the module is freed, or an
  // empty string when there is no such resource.
  std::string Resource(const wchar_t* Name, const wchar_t* Type) const {
    HRSRC found = FindResourceW(module_, Name, Type);
    if (found == nullptr) return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    return std::string(data, SizeofResource(module_, found));
  }

  HMODULE module_ = nullptr;
};

TEST_P(Resources, IsAProgramOfTheGraphicalSubsystem) {
  // The headers are read from the file itself because a module loaded as data has a handle with
  // marked low bits, not the plain address of its headers.
  std::ifstream file(GetParam().path, std::ios::binary);
  std::vector<char> head(4096);
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(head.data());
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(head.data() + dos->e_lfanew);
  EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
}

TEST_P(Resources, CarriesTheIconInEverySize) {
  // A group icon directory: 6 bytes of header, then 14 bytes for each image.
  const std::string group = Resource(L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_GE(group.size(), 6u) << "no MAINICON icon group";
  // The low byte of the little-endian count at offset 4, made unsigned so that it cannot turn
  // negative. Seven images, for example, need 6 + 14 * 7 = 104 bytes.
  const auto count = static_cast<std::size_t>(static_cast<unsigned char>(group[4]));
  ASSERT_EQ(group.size(), 6 + 14 * count);
  std::set<int> sizes;
  for (std::size_t i = 0; i < count; ++i) {
    // An entry starts with its width in one byte, which cannot hold 256: the format stores 0
    // instead.
    const int width = static_cast<unsigned char>(group[6 + 14 * i]);
    sizes.insert(width == 0 ? 256 : width);
  }
  // The set merges images of equal width, but a missing or an additional width fails.
  EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 64, 128, 256}));
}

TEST_P(Resources, DeclaresPerMonitorDpiUtf8AndNoAdministrator) {
  const std::string manifest = Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_FALSE(manifest.empty()) << "no manifest";
  // Each element's value is matched up to its closing tag, so attributes of the opening tag do not
  // matter.
  for (const char* part : {">PerMonitorV2</dpiAwareness>", ">true/pm</dpiAware>",
                           ">UTF-8</activeCodePage>", "level=\"asInvoker\""})
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
}

TEST_P(Resources, TellsItsNameAndVersionInFrench) {
  const DWORD size = GetFileVersionInfoSizeW(GetParam().path, nullptr);
  ASSERT_GT(size, 0u) << "no version resource";
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(GetParam().path, 0, size, info.data()));
  const auto value = [&](const wchar_t* Name) {
    void* text = nullptr;
    UINT length = 0;
    // 040C is French and 04B0 is code page 1200, Unicode. A value missing from this table comes
    // back empty and fails its comparison.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040C04B0\\") + Name;
    if (!VerQueryValueW(info.data(), path.c_str(), &text, &length)) return std::wstring();
    return std::wstring(static_cast<const wchar_t*>(text));
  };
  EXPECT_EQ(Utf8(value(L"FileDescription")), Utf8(GetParam().description));
  EXPECT_EQ(Utf8(value(L"ProductName")), "CALCUL DE COMPOSANTS");
  EXPECT_EQ(Utf8(value(L"ProductVersion")), Utf8(CALC_VERSION));
  EXPECT_EQ(Utf8(value(L"OriginalFilename")), std::string(GetParam().name) + ".exe");
}

INSTANTIATE_TEST_SUITE_P(Programs, Resources, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
