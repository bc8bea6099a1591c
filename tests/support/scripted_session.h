// Test fixture: a scripted console in place of the terminal, a fatal exit
// that throws instead of ending the test run, a clean screen and case.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "case/case_record.h"
#include "terminal/scripted_console.h"
#include "terminal/services.h"

namespace qm::test {

struct Fatal_Exit_Called {
    int code;
    std::string message;
};

class Scripted_Session : public ::testing::Test {
  protected:
    void SetUp() override {
        Use_Console(&console);
        Set_Fatal_Handler([](int code, const std::string& message) {
            throw Fatal_Exit_Called{code, message};
        });
        Screen() = Screen_Model{};
        Reset_Case();
    }
    void TearDown() override {
        Set_Fatal_Handler(nullptr);
        Use_Console(nullptr);
    }

    // Characters of a row of the live screen model.
    static std::string Row(int y, int x1 = 1, int x2 = Screen_Cols) {
        return Screen().Text(y, x1, x2);
    }
    static Cell At(int x, int y) { return Screen().At(x, y); }

    Scripted_Console console;
};

}  // namespace qm::test
