// The flat accessors of the curvilinear value store: one getter and one
// setter per value list. Every argument is passed by pointer; indices are the
// engine's 1-based numbers and address the slot of the same number. Complex
// values travel as two doubles (x, y): getters write them to their first
// argument, setters read them from their last. Setters answer 1, or 0 when
// the list could not grow. A pair of lists is selected by IMU or by the
// resistance number: 1 the first list, any other value the second.
#pragma once

extern "C" {

double CUStoreGetStraightLength(const int* i);
int CUStorePutStraightLength(const int* i, const double* value);
double CUStoreGetSlope(const int* i);
int CUStorePutSlope(const int* i, const double* value);
double CUStoreGetDymima(const int* i);
int CUStorePutDymima(const int* i, const double* value);
void CUStoreGetBigG(double* xy, const int* i);
int CUStorePutBigG(const int* i, const double* xy);
double CUStoreGetFNearReal(const int* term, const int* imu, const int* element);
int CUStorePutFNearReal(const int* term, const int* imu, const int* element, const double* value);
void CUStoreGetFNearComplex(double* xy, const int* term, const int* imu, const int* element);
int CUStorePutFNearComplex(const int* term, const int* imu, const int* element, const double* xy);
void CUStoreGetFFar(double* xy, const int* term, const int* imu, const int* element);
int CUStorePutFFar(const int* term, const int* imu, const int* element, const double* xy);
double CUStoreGetGNearReal(const int* term, const int* imu, const int* element);
int CUStorePutGNearReal(const int* term, const int* imu, const int* element, const double* value);
void CUStoreGetGNearComplex(double* xy, const int* term, const int* imu, const int* element);
int CUStorePutGNearComplex(const int* term, const int* imu, const int* element, const double* xy);
void CUStoreGetGFar(double* xy, const int* term, const int* imu, const int* element);
int CUStorePutGFar(const int* term, const int* imu, const int* element, const double* xy);
double CUStoreGetChebCoef(const int* order, const int* element);
int CUStorePutChebCoef(const int* order, const int* element, const double* value);
double CUStoreGetRealCoef(const int* i);
int CUStorePutRealCoef(const int* i, const double* value);
void CUStoreGetComplexCoef(double* xy, const int* i);
int CUStorePutComplexCoef(const int* i, const double* xy);
void CUStoreGetNode(double* xy, const int* i);
int CUStorePutNode(const int* i, const double* xy);
void CUStoreGetAnchor(double* xy, const int* i);
int CUStorePutAnchor(const int* i, const double* xy);
double CUStoreGetNodeStrength(const int* imu, const int* i);
int CUStorePutNodeStrength(const int* imu, const int* i, const double* value);
double CUStoreGetTotalDischarge(const int* i);
int CUStorePutTotalDischarge(const int* i, const double* value);
void CUStoreGetBCPoint(double* xy, const int* i);
int CUStorePutBCPoint(const int* i, const double* xy);
double CUStoreGetBCArcLength(const int* i);
int CUStorePutBCArcLength(const int* i, const double* value);
double CUStoreGetBCResistance(const int* i, const int* which);
int CUStorePutBCResistance(const int* i, const int* which, const double* value);
double CUStoreGetBCThickness(const int* i);
int CUStorePutBCThickness(const int* i, const double* value);
double CUStoreGetBCPorosity(const int* i);
int CUStorePutBCPorosity(const int* i, const double* value);
double CUStoreGetBCTransmissivity(const int* i);
int CUStorePutBCTransmissivity(const int* i, const double* value);
double CUStoreGetBCDischarge(const int* i);
int CUStorePutBCDischarge(const int* i, const double* value);
double CUStoreGetBCHead(const int* i);
int CUStorePutBCHead(const int* i, const double* value);
double CUStoreGetBCAux(const int* i);
int CUStorePutBCAux(const int* i, const double* value);
double CUStoreGetBCSepHead(const int* i);
int CUStorePutBCSepHead(const int* i, const double* value);
// The data points of slots first..last, every value of each, moved `step`
// slots up (step > 0) or down; 0 when a list could not grow.
int CUStoreMoveBCs(const int* first, const int* last, const int* step);
void CUStoreGetCPPoint(double* xy, const int* i);
int CUStorePutCPPoint(const int* i, const double* xy);
double CUStoreGetCPArcLength(const int* i);
int CUStorePutCPArcLength(const int* i, const double* value);
double CUStoreGetCPResistance(const int* i, const int* which);
int CUStorePutCPResistance(const int* i, const int* which, const double* value);
double CUStoreGetCPThickness(const int* i);
int CUStorePutCPThickness(const int* i, const double* value);
double CUStoreGetCPPorosity(const int* i);
int CUStorePutCPPorosity(const int* i, const double* value);
double CUStoreGetCPTransmissivity(const int* i);
int CUStorePutCPTransmissivity(const int* i, const double* value);
double CUStoreGetCPDischarge(const int* i);
int CUStorePutCPDischarge(const int* i, const double* value);
double CUStoreGetCPHead(const int* i);
int CUStorePutCPHead(const int* i, const double* value);
double CUStoreGetCPAux(const int* i);
int CUStorePutCPAux(const int* i, const double* value);
double CUStoreGetCPSepHead(const int* i);
int CUStorePutCPSepHead(const int* i, const double* value);

}  // extern "C"
