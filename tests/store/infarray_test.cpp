// The growable array and the curvilinear value store: slots come into use
// with the array's default value, copies are deep, and the flat accessors
// pick their lists by selector and keep 1-based indices.
#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <string>

#include "gui/store/CUStorage.h"
#include "gui/store/InfArray.h"
#include "gui/store/cu_access.h"

using aem::CUStorage_c;
using aem::InfArray;

namespace {

// One named check, used by both tests below; the name is put in the trace so that a failure tells
// which case it came from.
struct ArrayCase {
  std::string name;
  std::function<void()> check;
};

TEST(InfArray, EdgeCases) {
  const ArrayCase cases[] = {
      {"fresh read of slot 0",
       [] {
         InfArray<double> a;
         // Even a read brings the slot into use: used goes from 0 to 1 and the first ten slots are
         // allocated.
         EXPECT_EQ(a.At(0), 0.0);
         EXPECT_EQ(a.Used(), 1);
         EXPECT_EQ(a.Capacity(), 10);
         EXPECT_EQ(a.Error(), 0);
       }},
      {"slot 25 of a fresh array grows to 30 and fills 0..25",
       [] {
         InfArray<double> a;
         // Index 25 needs 26 slots, which rounds up to a capacity of 30 with the default step of
         // 10. Used becomes the highest index touched plus one.
         a.At(25) = 7.0;
         EXPECT_EQ(a.Capacity(), 30);
         EXPECT_EQ(a.Used(), 26);
         for (int k = 0; k < 25; ++k) EXPECT_EQ(a.At(k), 0.0) << k;
         EXPECT_EQ(a.At(25), 7.0);
         EXPECT_EQ(a.Used(), 26);
       }},
      {"reading below used changes nothing",
       [] {
         InfArray<double> a;
         for (int k = 0; k < 8; ++k) a.At(k) = k + 1.0;
         const int capacity = a.Capacity();
         EXPECT_EQ(a.At(3), 4.0);
         EXPECT_EQ(a.Used(), 8);
         EXPECT_EQ(a.Capacity(), capacity);
       }},
      {"a non-zero default fills every slot that comes into use",
       [] {
         InfArray<double> a(10, 0.3);
         a.At(2) = 1.0;
         EXPECT_EQ(a.At(0), 0.3);
         EXPECT_EQ(a.At(1), 0.3);
         // Slot 14 is only read, yet used rises to 15 and slots 3 to 14 take the default 0.3, not
         // zero.
         EXPECT_EQ(a.At(14), 0.3);
         EXPECT_EQ(a.Used(), 15);
       }},
      {"assignment copies capacity, used and every slot; the copy is independent",
       [] {
         InfArray<double> twelve;
         for (int k = 0; k < 12; ++k) twelve.At(k) = k * 0.5;
         // Twelve slots don't fit in ten, so capacity is 20. The copy must take over this spare
         // room too, not just the used slots.
         ASSERT_EQ(twelve.Capacity(), 20);
         ASSERT_EQ(twelve.Used(), 12);
         InfArray<double> copy;
         copy = twelve;
         EXPECT_EQ(copy.Capacity(), 20);
         EXPECT_EQ(copy.Used(), 12);
         for (int k = 0; k < 12; ++k) EXPECT_EQ(copy.At(k), twelve.At(k)) << k;
         // Had the copy shared storage, slot 3 of the source would now read 99 instead of 3 * 0.5
         // = 1.5.
         copy.At(3) = 99.0;
         EXPECT_EQ(twelve.At(3), 1.5);
       }},
      {"two-dimensional copies share no storage",
       [] {
         InfArray<InfArray<double>> src;
         // Touching row 2 also makes rows 0 and 1 as empty arrays. The copy must duplicate the
         // rows themselves, or the writes below would show up in the source.
         src.At(2).At(5) = 4.0;
         InfArray<InfArray<double>> copy;
         copy = src;
         EXPECT_EQ(copy.At(2).At(5), 4.0);
         copy.At(2).At(5) = -1.0;
         copy.At(1).At(0) = 2.0;
         EXPECT_EQ(src.At(2).At(5), 4.0);
         EXPECT_EQ(src.At(1).At(0), 0.0);
       }},
      {"assigning to itself leaves the array unchanged",
       [] {
         InfArray<double> a;
         a.At(4) = 2.0;
         // The reference puts the same object on both sides. An assignment that released its
         // storage before copying would lose the 2.0 in slot 4.
         InfArray<double>& same = a;
         a = same;
         EXPECT_EQ(a.Used(), 5);
         EXPECT_EQ(a.Capacity(), 10);
         EXPECT_EQ(a.At(4), 2.0);
       }},
      {"assigning a shorter array resets the slots beyond its used count",
       [] {
         InfArray<double> longer;
         for (int k = 0; k < 30; ++k) longer.At(k) = 5.0;
         InfArray<double> shorter;
         shorter.At(2) = 1.0;
         longer = shorter;
         EXPECT_EQ(longer.Used(), 3);
         EXPECT_EQ(longer.At(2), 1.0);
         // Slot 20 held 5.0 before the assignment. It is now beyond used, so reading it brings it
         // into use again and must give the default, not the old value.
         EXPECT_EQ(longer.At(20), 0.0);
       }},
      {"growth is geometric: a million slots take few reallocations",
       [] {
         InfArray<double> a;
         // Capacity starts at 0 here, so the first allocation counts as a growth. Fixed steps of
         // ten would need 100000 reallocations; growing by half each time from 10 needs about 30,
         // which stays under the limit of 40.
         int grows = 0, capacity = 0;
         for (int k = 0; k < 1000000; ++k) {
           a.At(k) = k;
           if (a.Capacity() != capacity) {
             ++grows;
             capacity = a.Capacity();
           }
         }
         EXPECT_LT(grows, 40);
         EXPECT_EQ(a.Used(), 1000000);
         EXPECT_EQ(a.At(123456), 123456.0);
       }},
  };
  for (const ArrayCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

TEST(CUStorage, AccessorEdgeCases) {
  // The accessors work on the store behind this global pointer, so it is redirected to a local
  // one. The cases share that store and run in order: a case that counts used slots relies on
  // earlier ones not having touched the same list.
  CUStorage_c* saved = aem::g_cuStorage;
  CUStorage_c fresh(10);
  aem::g_cuStorage = &fresh;
  const ArrayCase cases[] = {
      {"a node of a fresh store reads (0,0) and extends the list",
       [&] {
         // Starting from 1.0 proves that the getter writes both coordinates; with zeros a getter
         // that did nothing would pass.
         double xy[2] = {1.0, 1.0};
         const int n = 5;
         CUStoreGetNode(xy, &n);
         EXPECT_EQ(xy[0], 0.0);
         EXPECT_EQ(xy[1], 0.0);
         EXPECT_EQ(fresh.m_nodes.Used(), 6);
         EXPECT_EQ(fresh.m_nodes.Capacity(), 10);
       }},
      {"resistance selector 2, 0 and 3 pick the second list; 1 the first",
       [&] {
         const int b = 4;
         // Only selector 1 means the first list. The three passes overwrite the same slot with 10,
         // 12 and 13, so each check sees its own value.
         for (int which : {0, 2, 3}) {
           const double r = 10.0 + which;
           EXPECT_EQ(CUStorePutBCResistance(&b, &which, &r), 1);
           EXPECT_EQ(fresh.m_bcResistance[1].At(b), r);
         }
         const int one = 1;
         const double r1 = 0.5;
         EXPECT_EQ(CUStorePutCPResistance(&b, &one, &r1), 1);
         EXPECT_EQ(fresh.m_cpResistance[0].At(b), 0.5);
         // The lists that were not selected must still read 0 at this index, which shows that a
         // write reaches one list only.
         EXPECT_EQ(fresh.m_cpResistance[1].At(b), 0.0);
         EXPECT_EQ(fresh.m_bcResistance[0].At(b), 0.0);
       }},
      {"nodal strengths: IMU first, 1 the doublet list, 2 the sink list",
       [&] {
         // Here the selector comes before the index, the reverse of the resistance setters. Both
         // are pointers to int, so the compiler won't catch a swap.
         const int one = 1, two = 2, n = 3;
         const double s = 2.5, q = -1.0;
         EXPECT_EQ(CUStorePutNodeStrength(&one, &n, &s), 1);
         EXPECT_EQ(CUStorePutNodeStrength(&two, &n, &q), 1);
         EXPECT_EQ(fresh.m_nodeStrength[0].At(n), 2.5);
         EXPECT_EQ(CUStoreGetNodeStrength(&two, &n), -1.0);
       }},
      {"two-dimensional setter makes rows 0..3 and slots 0..7 of row 3",
       [&] {
         // The arguments are row, list and slot, with the list counted from 1: imu 1 is m_gFar[0].
         // The second list must stay empty.
         const int k = 3, imu = 1, n = 7, k2 = 2;
         const double z[2] = {1.5, -2.0};
         EXPECT_EQ(CUStorePutGFar(&k, &imu, &n, z), 1);
         EXPECT_EQ(fresh.m_gFar[0].Used(), 4);
         EXPECT_EQ(fresh.m_gFar[0].At(3).Used(), 8);
         EXPECT_EQ(fresh.m_gFar[1].Used(), 0);
         double out[2];
         CUStoreGetGFar(out, &k, &imu, &n);
         EXPECT_EQ(out[0], 1.5);
         EXPECT_EQ(out[1], -2.0);
         // Row 2 exists but has no slots yet. The read must replace the 1.5 and -2.0 still held in
         // out with zeros.
         CUStoreGetGFar(out, &k2, &imu, &n);
         EXPECT_EQ(out[0], 0.0);
         EXPECT_EQ(out[1], 0.0);
       }},
      {"every kind of setter answers 1 and its getter reads the value back",
       [&] {
         // Index 12 lies beyond the first ten slots, so each setter also has to grow its list
         // before storing.
         const int i = 12, order = 4, term = 2, imu = 2;
         const double v = 3.25, z[2] = {-0.5, 0.75};
         double out[2];
         EXPECT_EQ(CUStorePutBCHead(&i, &v), 1);
         EXPECT_EQ(CUStoreGetBCHead(&i), v);
         EXPECT_EQ(CUStorePutCPSepHead(&i, &v), 1);
         EXPECT_EQ(CUStoreGetCPSepHead(&i), v);
         EXPECT_EQ(CUStorePutChebCoef(&order, &i, &v), 1);
         EXPECT_EQ(CUStoreGetChebCoef(&order, &i), v);
         EXPECT_EQ(CUStorePutFNearReal(&term, &imu, &i, &v), 1);
         EXPECT_EQ(CUStoreGetFNearReal(&term, &imu, &i), v);
         EXPECT_EQ(CUStorePutAnchor(&i, z), 1);
         CUStoreGetAnchor(out, &i);
         EXPECT_EQ(out[0], z[0]);
         EXPECT_EQ(out[1], z[1]);
         EXPECT_EQ(CUStorePutComplexCoef(&i, z), 1);
         CUStoreGetComplexCoef(out, &i);
         EXPECT_EQ(out[1], z[1]);
       }},
      {"one-dimensional lists take the store's increment, rows keep 10",
       [&] {
         // The step given to the store reaches its flat lists only; the two-level list and its
         // rows both stay at 10.
         CUStorage_c wide(25);
         EXPECT_EQ(wide.m_bcHead.Increment(), 25);
         EXPECT_EQ(wide.m_cpPoint.Increment(), 25);
         EXPECT_EQ(wide.m_chebCoef.Increment(), 10);
         EXPECT_EQ(wide.m_chebCoef.At(1).Increment(), 10);
       }},
  };
  for (const ArrayCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
  // The local store ends with this test, so the global must not go on pointing to it.
  aem::g_cuStorage = saved;
}

}  // namespace
