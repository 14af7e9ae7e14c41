// Preloaded into a program under test, this takes the place of the BLAS
// library's report of the core it chose: the generic "Prescott", as the
// library reports on a processor model it does not know. Only the report
// changes; the library's own start and kernels are those of the real one.
extern "C" const char* openblas_get_corename() { return "Prescott"; }
