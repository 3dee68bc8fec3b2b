/*
 * Checks the rotation matrices that a CRotate builds from three angles or from a list of axis
 * turns, and the angles it returns after a further turn. The expected matrices come from the small
 * reference functions below, which multiply elementary rotations independently of the class.
 * Orientations are compared as matrices, since different angle triples can describe the same one.
 */
#include "model/Rotate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// Row-major storage: the element in row i and column j is m[3 * i + j]. Being a plain aggregate,
// it can be written as a braced list in the tests.
struct M3 {
    float m[9];
};

M3 Read(const CRotate& r) {
    M3 out;
    float* m = out.m;
    r.GetMatrix(m, m + 1, m + 2, m + 3, m + 4, m + 5, m + 6, m + 7, m + 8);
    return out;
}

// Mul(a, b) applied to a column vector turns it by b first and by a second. Sums are kept in
// double and rounded once per element, so the reference adds little error of its own.
M3 Mul(const M3& a, const M3& b) {
    M3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k) s += double(a.m[3 * i + k]) * b.m[3 * k + j];
            r.m[3 * i + j] = float(s);
        }
    return r;
}

// Positive angles turn y towards z here, z towards x in Ry and x towards y in Rz, which is why the
// minus sign sits on the other side in Ry.
M3 Rx(float a) {
    return {{1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a)}};
}
M3 Ry(float a) {
    return {{std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a)}};
}
M3 Rz(float a) {
    return {{std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a), 0, 0, 0, 1}};
}

void ExpectNear(const M3& a, const M3& b, float tol) {
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
}

// SetAngles stores the angles and BuildMatrix turns them into the matrix, so both calls are
// needed, in this order. Scale 1 leaves a pure rotation.
M3 MatrixOfAngles(float theta, float psi, float phi) {
    CRotate r;
    r.SetAngles(theta, psi, phi);
    r.BuildMatrix(1.0f);
    return Read(r);
}

} // namespace

// The starting angles agree with the starting matrix: turning z by phi leaves it, theta = 90
// degrees takes it to -y, and psi = 90 degrees takes that to x, which is the third column (1, 0,
// 0).
TEST(Rotate, NewObjectTurnsNinetyDegreesAboutY) {
    CRotate r;
    ExpectNear(Read(r), {{0, 0, 1, 0, 1, 0, -1, 0, 0}}, 1e-6f);
    EXPECT_FLOAT_EQ(r.m_fTheta, kPi / 2);
    EXPECT_FLOAT_EQ(r.m_fPhi, -kPi / 2);
    EXPECT_FLOAT_EQ(r.m_fPsi, kPi / 2);
}

TEST(Rotate, BuildMatrixIsRzPsiRxThetaRzPhiTimesScale) {
    // Three unequal angles of mixed sign, so that swapped arguments or a wrong sign change the
    // matrix.
    const float theta = 0.7f, psi = -1.2f, phi = 2.1f;
    CRotate r;
    r.SetAngles(theta, psi, phi);
    r.BuildMatrix(3.0f);
    M3 expected = Mul(Rz(psi), Mul(Rx(theta), Rz(phi)));
    for (float& v : expected.m) v *= 3.0f;
    ExpectNear(Read(r), expected, 1e-5f);
}

TEST(Rotate, Compose) {
    const float a = 0.4f;
    CRotate r;
    const char xyz[] = {'x', 'y', 'z'};
    // With two zero angles the y and z turns are identities, and the result depends on the x turn
    // alone.
    const float only[] = {a, 0.0f, 0.0f};
    r.Compose(1.0f, only, xyz, 3, 0);
    ExpectNear(Read(r), Rx(a), 1e-6f);
    // The last argument selects the inverse, which for a single turn is the same turn by -a.
    r.Compose(1.0f, only, xyz, 3, 1);
    ExpectNear(Read(r), Rx(-a), 1e-6f);
    r.Compose(2.0f, only, xyz, 3, 0);
    M3 doubled = Rx(a);
    for (float& v : doubled.m) v *= 2.0f;
    ExpectNear(Read(r), doubled, 1e-6f);

    // The first letter is the first rotation applied to a vector; the
    // inverse undoes the whole product. Stored angles stay.
    const float angles[] = {0.3f, -0.8f, 1.9f};
    const char order[] = {'y', 'x', 'z'};
    // The letters y, x, z are applied in that order, so as a matrix product they read from right
    // to left.
    const M3 product = Mul(Rz(1.9f), Mul(Rx(-0.8f), Ry(0.3f)));
    r.SetAngles(1, 2, 3);
    r.Compose(1.0f, angles, order, 3, 0);
    ExpectNear(Read(r), product, 1e-6f);
    r.Compose(1.0f, angles, order, 3, 1);
    // Inverse times product gives the identity only if the turns are both negated and taken in
    // reverse order.
    ExpectNear(Mul(Read(r), product), {{1, 0, 0, 0, 1, 0, 0, 0, 1}}, 1e-6f);
    EXPECT_EQ(r.m_fTheta, 1.0f);
    EXPECT_EQ(r.m_fPhi, 3.0f);

    // Fewer than three rotations, and a letter that names no axis.
    const char zq[] = {'z', 'q'};
    r.Compose(1.0f, angles, zq, 2, 0);
    // The unknown letter 'q' adds no turn, so its angle -0.8 has no effect.
    ExpectNear(Read(r), Rz(0.3f), 1e-6f);
    r.Compose(1.0f, angles, order, 0, 1);
    // No rotations give the exact identity, hence the zero tolerance.
    ExpectNear(Read(r), {{1, 0, 0, 0, 1, 0, 0, 0, 1}}, 0.0f);
}

TEST(Rotate, SquaredMatrixDistance) {
    const float a[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const float b[9] = {1, 2, 3, 4, 5, 6, 7, 8, 7};
    // Each matrix is passed as three row pointers. Only the last elements differ, 9 against 7, and
    // the sum of squares is 4; no root is taken.
    EXPECT_FLOAT_EQ(SquaredMatrixDistance(a, a + 3, a + 6, b, b + 3, b + 6), 4.0f);
    EXPECT_FLOAT_EQ(SquaredMatrixDistance(a, a + 3, a + 6, a, a + 3, a + 6), 0.0f);
}

TEST(Rotate, RotateAboutAxisByZeroKeepsTheOrientation) {
    for (std::uint8_t axis = 1; axis <= 3; ++axis) {
        float theta = -kPi / 2, psi = kPi / 2, phi = 0.0f;
        const M3 before = MatrixOfAngles(theta, psi, phi);
        CRotate r;
        // The angles are read and written through the pointers. The object still has its own
        // starting angles, so matching the earlier matrix shows that the passed ones are used.
        r.RotateAboutAxis(&theta, &psi, &phi, 0.0f, axis);
        ExpectNear(MatrixOfAngles(theta, psi, phi), before, 1e-5f);
        EXPECT_EQ(r.m_fTheta, theta);
        EXPECT_EQ(r.m_fPsi, psi);
        EXPECT_EQ(r.m_fPhi, phi);
    }
}

TEST(Rotate, RotateAboutAxisTurnsAboutTheViewAxisAndBack) {
    const M3 axes[] = {Rx(0.35f), Ry(0.35f), Rz(0.35f)};
    for (std::uint8_t axis = 1; axis <= 3; ++axis) {
        const float theta0 = 0.9f, psi0 = 2.8f, phi0 = -2.5f;
        const M3 start = MatrixOfAngles(theta0, psi0, phi0);
        float theta = theta0, psi = psi0, phi = phi0;
        CRotate r;
        r.RotateAboutAxis(&theta, &psi, &phi, 0.35f, axis);
        // The turn multiplies from the left, so it is about a fixed axis and not about one carried
        // along by the orientation. Axis numbers start at 1, hence axis - 1.
        ExpectNear(MatrixOfAngles(theta, psi, phi), Mul(axes[axis - 1], start), 1e-4f);
        // Returned angles are wrapped into the half-open range from -pi, excluded, to pi,
        // included, so repeated turns cannot make them grow.
        for (float v : {theta, psi, phi}) {
            EXPECT_GT(v, -kPi);
            EXPECT_LE(v, kPi);
        }
        r.RotateAboutAxis(&theta, &psi, &phi, -0.35f, axis);
        ExpectNear(MatrixOfAngles(theta, psi, phi), start, 1e-4f);
    }
}
