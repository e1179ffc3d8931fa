/*
 * Implements quaternion rotations in double precision, with degrees and float vectors at the
 * interface. Euler builds the product qy * qx * qz and eulerAngles takes exactly that order apart,
 * so the two must change together. Angles read back pass through Wrap360, which brings them to 0
 * or more and below 360.
 */
#include "engine/Math.hpp"

namespace engine {

namespace {
constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

double Wrap360(double a) {
    a = std::fmod(a, 360.0);
    // fmod keeps the sign, so -90 becomes 270 here. A tiny negative value rounds to 360 in the
    // sum, which the next test turns into 0.
    if (a < 0) a += 360.0;
    if (a >= 360.0) a -= 360.0;
    // Snap float noise so a quarter turn reads back as exactly 90.
    double r = std::round(a * 1e6) / 1e6;
    if (std::fabs(r - a) < 1e-9) a = r;
    // The snap can itself reach 360: 359.9999999999 rounds up to it and must read as 0.
    if (a >= 360.0) a = 0.0;
    return a;
}
}  // namespace

Quaternion Quaternion::Euler(Vector3 deg) {
    double hx = deg.x * kDeg2Rad * 0.5, hy = deg.y * kDeg2Rad * 0.5, hz = deg.z * kDeg2Rad * 0.5;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    double h = deg * kDeg2Rad * 0.5, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Vector3 Quaternion::eulerAngles() const {
    // Pure z rotations are by far the most common in a 2D game: read them back exactly.
    if (x == 0.0 && y == 0.0) {
        return {0.0f, 0.0f, static_cast<float>(Wrap360(2.0 * std::atan2(z, w) * kRad2Deg))};
    }
    // Inverse of q = qy * qx * qz.
    double sinX = 2.0 * (w * x - y * z);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0, 1.0);
    double ex, ey, ez;
    if (std::fabs(sinX) > 0.9999999) {
        ex = std::copysign(90.0, sinX);
        // With x at 90 or -90 degrees, y and z turn about the same axis and cannot be told apart,
        // so the whole turn goes to y and z reads 0.
        ey = 2.0 * std::atan2(y, w) * kRad2Deg;
        ez = 0.0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0 * (w * y + x * z), 1.0 - 2.0 * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0 * (w * z + x * y), 1.0 - 2.0 * (x * x + z * z)) * kRad2Deg;
    }
    return {static_cast<float>(Wrap360(ex)), static_cast<float>(Wrap360(ey)),
            static_cast<float>(Wrap360(ez))};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    double num = x * 2, num2 = y * 2, num3 = z * 2;
    double xx = x * num, yy = y * num2, zz = z * num3, xy = x * num2, xz = x * num3, yz = y * num3;
    double wx = w * num, wy = w * num2, wz = w * num3;
    return {static_cast<float>((1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z),
            static_cast<float>((xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z),
            static_cast<float>((xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    double d = std::min(std::fabs(Dot(a, b)), 1.0);
    return d > 1.0 - 1e-12 ? 0.0f : static_cast<float>(std::acos(d) * 2.0 * kRad2Deg);
}

}  // namespace engine
