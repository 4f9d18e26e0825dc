-- The game's scene drawn by LOVE, as a yardstick for the window's cost: the sprites of one of
-- the game's state dumps (converted to scene.lua by the compare script), the same pictures in
-- the same order and with the same transforms, redrawn whole at 60 frames a second.
local scene, pictures = nil, {}
local design = {768, 1024}

local function picture(name)
    if pictures[name] == nil then
        -- Read directly: LOVE's own file functions see only the program's folder.
        local file = io.open(ASSETS .. "/" .. name, "rb")
        if file then
            local bytes = file:read("*a")
            file:close()
            local data = love.filesystem.newFileData(bytes, name)
            pictures[name] = love.graphics.newImage(love.image.newImageData(data))
        else
            pictures[name] = false
        end
    end
    return pictures[name]
end

-- As the game's nodes: translate to the position, turn, scale, then move the anchor there.
local function visit(node)
    if not node.visible or node.scale_x == 0 or node.scale_y == 0 then return end
    local image = node.picture and picture(node.picture)
    local w, h
    if image then
        w, h = image:getDimensions()
    else
        w, h = node.box[3] / math.abs(node.scale_x), node.box[4] / math.abs(node.scale_y)
    end
    love.graphics.push()
    love.graphics.translate(node.x, node.y)
    love.graphics.rotate(-math.rad(node.rotation))
    love.graphics.scale(node.scale_x, node.scale_y)
    love.graphics.translate(-node.anchor[1] * w, -node.anchor[2] * h)
    local children, i = node.children, 1
    while i <= #children and children[i].z < 0 do visit(children[i]); i = i + 1 end
    if image then
        local c = node.colour
        love.graphics.setColor(c[1] / 255, c[2] / 255, c[3] / 255, node.opacity / 255)
        love.graphics.draw(image, 0, h, 0, 1, -1)  -- pictures' rows run down, the design's y up
    end
    while i <= #children do visit(children[i]); i = i + 1 end
    love.graphics.pop()
end

function love.load(args)
    scene, ASSETS = dofile(args[1]), args[2]
end

function love.draw()
    local w, h = love.graphics.getDimensions()
    love.graphics.scale(w / design[1], -h / design[2])
    love.graphics.translate(0, -design[2])
    for _, node in ipairs(scene) do visit(node) end
end

-- At most 60 frames a second, sleeping between them, as the game's window does.
function love.run()
    love.load(love.arg.parseGameArguments(arg), arg)
    local step = 1 / 60
    return function()
        local start = love.timer.getTime()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        love.graphics.origin()
        love.graphics.clear(0, 0, 0)
        love.draw()
        love.graphics.present()
        local left = step - (love.timer.getTime() - start)
        if left > 0 then love.timer.sleep(left) end
    end
end
