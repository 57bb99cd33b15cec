"""Every sprite registers the function that draws it under its path below assets/sprites."""

SPRITES = {}


def sprite(name):
    def register(fn):
        if name in SPRITES:
            raise ValueError(f"sprite {name} registered twice")
        SPRITES[name] = fn
        return fn
    return register


def register(name, fn):
    sprite(name)(fn)
