#pragma once
// A distance with its square kept beside it, compared against squared distances so that range
// checks never take a square root. Every comparison reads the cached square.
class DistanceField {
public:
    DistanceField() = default;
    explicit DistanceField(float distance) : _distance(distance), _sqrDistance(distance * distance) {}

    float Distance() const { return _distance; }
    float SqrDistance() const { return _sqrDistance; }
    // The editor writes the distance; the square follows it before the value is stored.
    void OnBeforeSerialize() { _sqrDistance = _distance * _distance; }

    friend bool operator<(const DistanceField& d, float sqr) { return d._sqrDistance < sqr; }
    friend bool operator>(const DistanceField& d, float sqr) { return d._sqrDistance > sqr; }
    friend bool operator<=(const DistanceField& d, float sqr) { return d._sqrDistance <= sqr; }
    friend bool operator>=(const DistanceField& d, float sqr) { return d._sqrDistance >= sqr; }
    friend bool operator==(const DistanceField& d, float sqr) { return d._sqrDistance == sqr; }
    friend bool operator!=(const DistanceField& d, float sqr) { return d._sqrDistance != sqr; }
    friend bool operator<(float sqr, const DistanceField& d) { return sqr < d._sqrDistance; }
    friend bool operator>(float sqr, const DistanceField& d) { return sqr > d._sqrDistance; }
    friend bool operator<=(float sqr, const DistanceField& d) { return sqr <= d._sqrDistance; }
    friend bool operator>=(float sqr, const DistanceField& d) { return sqr >= d._sqrDistance; }
    friend bool operator==(float sqr, const DistanceField& d) { return sqr == d._sqrDistance; }
    friend bool operator!=(float sqr, const DistanceField& d) { return sqr != d._sqrDistance; }

private:
    float _distance = 0;
    float _sqrDistance = 0;
};
