#include "startup/program_run.h"

int main() { return 0; }
