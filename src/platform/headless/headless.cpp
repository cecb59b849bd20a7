// Headless backends.
