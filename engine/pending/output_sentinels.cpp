// Placeholder of the output module's small-value sentinel until that module is
// built (kept apart from output.cpp so that it can be merged there).
//
// The constant itself is the least this routine can answer: the dilogarithm
// compares distances to 1 with it, and a zero would change its results.
float NMTINYR() { return 1.0e-25f; }
double NMTINYD() { return 1.0e-50; }
double NMBIGD() { return 1.0e50; }
