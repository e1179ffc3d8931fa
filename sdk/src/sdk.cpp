// Intentionally empty until this library's first component lands.
