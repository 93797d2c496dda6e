#include <app/Entry.h>

#include <cstdint>

// Read by the graphics drivers of hybrid-graphics machines when the process starts: they ask for
// the discrete GPU. Nothing in the program reads them.
extern "C" {
__attribute__((visibility("default"), used)) int32_t NvOptimusEnablement = 1;
__attribute__((visibility("default"), used)) int32_t AmdPowerXpressRequestHighPerformance = 1;
}

int main(int argc, char **argv)
{
    return KorvaneEditor::runProgram(argc, argv);
}
