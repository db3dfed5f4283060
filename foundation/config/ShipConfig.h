#pragma once
// A ship of a given level: every ship has six shelf places.
struct ShipConfig {
    int placesCount = 6;
};
