// Test support for writing reports to disk: a scripted session with a
// fresh temporary directory, file helpers, and the fault switches put back
// after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "text/text_output.h"
#include "shell/commands.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/files.h"
#include "support/file_bytes.h"
#include "support/scripted_session.h"

namespace qm::test {

class Report_Files : public Scripted_Session {
  protected:
    void SetUp() override {
        Scripted_Session::SetUp();
        The_Case() = Case_Record{};
        Reset_Case();
        The_Menu_State() = Menu_State{};
        char name[] = "/tmp/qm_report_XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
        console.Record_Screens(true);
    }
    void TearDown() override {
        Set_File_Write_Function(nullptr);
        Set_Free_Space_Query(nullptr);
        Set_Directory_Sync_Function(nullptr);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
        The_Menu_State() = Menu_State{};
        Scripted_Session::TearDown();
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }

    // The names in the directory.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Types a path into the destination dialog and presses Enter.
    void Enter_Path(const std::string& path) {
        console.Type(path);
        console.Push(keys::Enter);
    }

    // A console with no keys queued and no screens recorded.
    void Fresh_Console() {
        console = Scripted_Console{};
        console.Record_Screens(true);
    }

    // True when some screen shown while waiting for a key held the text.
    bool Was_Shown(std::string_view text) const { return console.Find_Recorded(text) != nullptr; }

    std::string dir;
};

}  // namespace qm::test
