/*
 * Passes the arguments to AfxWinMain and returns its result as the exit code.
 */
#include "window/WinMain.h"

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
