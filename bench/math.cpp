// Per-frame transform maths: what a scene of many objects pays to rebuild and combine matrices.
#include <benchmark/benchmark.h>

#include "engine/math/Matrix4x4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

static void BM_TRS(benchmark::State& state) {
    Vector3 pos(1, 2, 3);
    // Made once outside the loop, so the conversion from Euler angles is not part of the time.
    const Quaternion rot = Quaternion::Euler(10, 20, 30);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Matrix4x4::TRS(pos, rot, Vector3::one()));
        // A changing input keeps the compiler from working out the matrix once and reusing it.
        pos.x += 0.001f;
    }
}
BENCHMARK(BM_TRS);

static void BM_MatrixProduct(benchmark::State& state) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    Matrix4x4 b = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    for (auto _ : state) {
        // Each product feeds the next, so the multiplications run one after another and none can
        // be dropped.
        benchmark::DoNotOptimize(b = a * b);
    }
}
BENCHMARK(BM_MatrixProduct);

static void BM_Inverse(benchmark::State& state) {
    // The uneven scale, with determinant 2, means the inverse is not just a transposed rotation
    // and a negated offset.
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    for (auto _ : state) benchmark::DoNotOptimize(a.inverse());
}
BENCHMARK(BM_Inverse);

static void BM_QuaternionRotateAndEuler(benchmark::State& state) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion step = Quaternion::Euler(0.1f, 0.2f, 0.3f);
    for (auto _ : state) {
        // The rotation carries over between passes, so the inputs keep changing. One pass times
        // three things together: this product, rotating a vector and the conversion to Euler
        // angles.
        q = step * q;
        benchmark::DoNotOptimize(q * Vector3::forward());
        benchmark::DoNotOptimize(q.eulerAngles());
    }
}
BENCHMARK(BM_QuaternionRotateAndEuler);
