#include "shell/main_program.h"

int main(int argc, char** argv) {
    return qm::Main_Program(argc, argv);
}
