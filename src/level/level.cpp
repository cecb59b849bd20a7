// Level play: configuration, paths, play states and the level driver.
